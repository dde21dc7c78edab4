#pragma once

// Text written to a C stream by the code under test.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvex::test {

class StreamCapture {
public:
    StreamCapture() : stream_(open_memstream(&buffer_, &size_)) {}
    ~StreamCapture() {
        if (stream_) std::fclose(stream_);
        std::free(buffer_);
    }
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    std::FILE* stream() { return stream_; }
    std::string text() {
        std::fflush(stream_);
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    size_t size_ = 0;
    std::FILE* stream_;
};

}  // namespace orvex::test
