// The clipboard service: the text that cut and copy leave for a later paste. This platform keeps it
// inside the process; a service over the system clipboard offers the same interface.
#pragma once

#include "FMX.Platform.h"
#include "System.Types.h"

#include <mutex>
#include <optional>

namespace FMX {

class IFMXClipboardService : public IInterface {
public:
    static constexpr const char* GUID = "{AE97D868-41EE-45CB-BAD1-0385A44C6BFD}";
    // The text the clipboard holds; nothing when it holds none. An empty text set by SetClipboard is
    // held as such: whether it is worth pasting is the caller's rule.
    virtual std::optional<Sys::string> GetClipboard() = 0;
    virtual void SetClipboard(const Sys::string& Value) = 0;
};

// The clipboard of this process alone, empty until the first SetClipboard. Any thread may use it.
class TInProcessClipboardService : public IFMXClipboardService {
public:
    std::optional<Sys::string> GetClipboard() override;
    void SetClipboard(const Sys::string& Value) override;

private:
    std::mutex FLock;
    std::optional<Sys::string> FValue;
};

} // namespace FMX
