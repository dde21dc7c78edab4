#include "app/run_report.h"

#include "app/end_report.h"

std::string report_text(const RunState& run, const char* stop_reason, double host_seconds) {
    const EndReportInputs inputs{*run.machine,
                                 *run.bios,
                                 *run.pvr,
                                 stop_reason,
                                 host_seconds,
                                 run.image,
                                 run.config.link_address,
                                 *run.bus,
                                 *run.controller,
                                 run.card,
                                 *run.aica,
                                 *run.g2dma,
                                 *run.sysblock,
                                 *run.dmac};
    return end_report_text(inputs);
}
