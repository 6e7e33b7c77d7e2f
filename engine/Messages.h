#pragma once
#include <string>

namespace vantrel {

// Where the computation and the run show their plain messages ("Error Vlimit = 0",
// "Error step value", ...).  The window shows each in a modal box with an OK
// button; the command-line tool prints it on standard error.
class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace vantrel
