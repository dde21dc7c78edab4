#pragma once

// Guest records of the device layer: the registered devices, the open-file handle slots, the
// current device name, the start-up count, the error hook and the method-table slots every
// device follows. Shared by the translated layer, its file-API device and their tests.

#include "runtime/memory.h"

namespace orvex::gen::device_layer {

inline constexpr u32 kDeviceTable = 0x8c147dc0;  // 32 device_records of 16 bytes
inline constexpr u32 kDeviceTableEnd = 0x8c147fc0;
inline constexpr u32 kDeviceRecordSize = 16;
inline constexpr u32 kDeviceMethods = 0;  // device_record: method table address
inline constexpr u32 kDeviceName = 4;     // device_record: 12 bytes, upper case
inline constexpr u32 kDeviceNameMax = 11;
inline constexpr u32 kDevices = 32;

inline constexpr u32 kSlotTable = 0x8c147cc0;  // 32 handle_slots of 8 bytes
inline constexpr u32 kSlotSize = 8;
inline constexpr u32 kSlotMethods = 0;
inline constexpr u32 kSlotHandle = 4;
inline constexpr u32 kSlots = 32;

inline constexpr u32 kCurrentName = 0x8c147fc0;  // 9 bytes
inline constexpr u32 kCurrentNameSize = 9;
inline constexpr u32 kCurrentNameMax = 8;
inline constexpr u32 kInitCount = 0x8c121e54;
inline constexpr u32 kErrorHook = 0x8c121e4c;
inline constexpr u32 kErrorHookArg = 0x8c121e50;
inline constexpr u32 kHookCall = 0x8c03ceb4;  // handed to dev_set_report

inline constexpr u32 kPathPartMax = 35;  // the 36-byte buffers of a split path
inline constexpr u32 kPathPartSize = 36;
inline constexpr u32 kSplitLimit = 297;
inline constexpr u32 kListRecordSize = 48;

// device_methods slots
inline constexpr u32 kMethodBroadcast = 0;
inline constexpr u32 kSetReport = 4;
inline constexpr u32 kSizeByName = 8;
inline constexpr u32 kNamedBroadcast = 12;
inline constexpr u32 kOpen = 16;
inline constexpr u32 kClose = 20;
inline constexpr u32 kSeek = 24;
inline constexpr u32 kTell = 28;
inline constexpr u32 kReadAsync = 32;
inline constexpr u32 kSlot36 = 36;
inline constexpr u32 kStop = 40;
inline constexpr u32 kStatus = 44;
inline constexpr u32 kCountFiles = 68;
inline constexpr u32 kListFiles = 72;
inline constexpr u32 kSizeByNameIn = 92;

// Error texts handed to the error hook.
namespace text {
inline constexpr u32 kRegisterNoName = 0x8c10b178;
inline constexpr u32 kRegisterNoGetter = 0x8c10b19c;
inline constexpr u32 kRemoveNoName = 0x8c10b1c0;
inline constexpr u32 kCurrentNoName = 0x8c10b1e4;
inline constexpr u32 kCurrentUnknown = 0x8c10b20c;
inline constexpr u32 kOpenNoName = 0x8c10b234;
inline constexpr u32 kOpenNoDevice = 0x8c10b254;
inline constexpr u32 kOpenNoSlot = 0x8c10b274;
inline constexpr u32 kOpenUnknownDevice = 0x8c10b298;
inline constexpr u32 kOpenNoMethod = 0x8c10b2b8;
inline constexpr u32 kOpenFailed = 0x8c10b2d0;
inline constexpr u32 kCloseNoHandle = 0x8c10b2e8;
inline constexpr u32 kCloseNoMethod = 0x8c10b304;
}  // namespace text

}  // namespace orvex::gen::device_layer

// The file-API device: its open files, composed message and report function.
namespace orvex::gen::file_device {

inline constexpr u32 kMethods = 0x8c121d88;  // its device_methods table
inline constexpr u32 kFiles = 0x8c147bdc;    // 8 file_api_device_file records of 12 bytes
inline constexpr u32 kFileSize = 12;
inline constexpr u32 kFileCount = 8;
inline constexpr u32 kInUse = 0;
inline constexpr u32 kObject = 4;
inline constexpr u32 kTransferState = 8;
inline constexpr u32 kMessage = 0x8c147c3c;  // device_message, 129 bytes
inline constexpr u32 kMessageSize = 129;
inline constexpr u32 kMessageMax = 128;
inline constexpr u32 kReportFn = 0x8c121d7c;
inline constexpr u32 kReportArg = 0x8c121d80;
inline constexpr u32 kKindTexts = 0x8c10af98;  // error_kind_texts
inline constexpr u32 kSeparator1 = 0x8c10afc0;
inline constexpr u32 kSeparator2 = 0x8c10afc4;
inline constexpr u32 kDirectoryRoutine = 0x8c03c92a;
inline constexpr u32 kListNameMax = 33;
inline constexpr u32 kUnitSize = 2048;
inline constexpr u32 kFixedValue = 0x1ccccc;

// transfer_state
inline constexpr u32 kNoTransfer = 0;
inline constexpr u32 kTransferDone = 1;
inline constexpr u32 kTransferRunning = 2;
inline constexpr u32 kTransferFailed = 3;

// message descriptors and operation texts
namespace descriptor {
inline constexpr u32 kNotFound = 0x8c121df0;
inline constexpr u32 kBadArgument = 0x8c121e00;
inline constexpr u32 kNoRecord = 0x8c121e08;
inline constexpr u32 kSeek = 0x8c121e10;
inline constexpr u32 kRead = 0x8c121e18;
inline constexpr u32 kNoNameOp = 0x8c121e20;
inline constexpr u32 kNameOpRefused = 0x8c121e28;
inline constexpr u32 kNoName = 0x8c121e30;
inline constexpr u32 kNoRoom = 0x8c121e40;
}  // namespace descriptor
namespace op {
inline constexpr u32 kSizeIn = 0x8c10af14;
inline constexpr u32 kSize = 0x8c10af28;
inline constexpr u32 kOpen = 0x8c10af3c;
inline constexpr u32 kSeek = 0x8c10af48;
inline constexpr u32 kRead = 0x8c10af54;
inline constexpr u32 kNameOp = 0x8c10af60;
inline constexpr u32 kExists = 0x8c10af70;
inline constexpr u32 kList = 0x8c10af84;
}  // namespace op

}  // namespace orvex::gen::file_device
