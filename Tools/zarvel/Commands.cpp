#include "Commands.h"

#include "Arguments.h"
#include "System.Character.h"
#include "System.SysUtils.h"

#include <exception>
#include <ostream>

namespace ZarvelTool {

int RunCommand(const TCommand& Command, const std::vector<std::string>& Args, std::ostream& Errors) {
    const std::string name = Command.Name;
    try {
        return Command.Run(Args);
    } catch (const TUsageError& e) {
        Errors << "zarvel " << name << ": " << e.what() << " (see zarvel " << name << " --help)\n";
        return ExitBadUsage;
    } catch (const TInputError& e) {
        Errors << "zarvel " << name << ": " << e.what() << "\n";
        return ExitBadInput;
    } catch (const Sys::EAssertionFailed& e) {
        Errors << "zarvel " << name << ": internal error: " << Sys::StringToUtf8(e.Message()) << " ("
               << e.UnitName() << ", line " << e.Line() << ")\n";
        return ExitInternalError;
    } catch (const Sys::EOSError& e) {
        // The system failed us (FreeType, fontconfig, ICU): not the input's fault.
        Errors << "zarvel " << name << ": internal error: " << e.what() << "\n";
        return ExitInternalError;
    } catch (const Sys::Exception& e) {
        // The library's errors for its callers: a text it cannot convert, parse or take.
        Errors << "zarvel " << name << ": " << e.what() << "\n";
        return ExitBadInput;
    } catch (const std::exception& e) {
        // Memory, an index out of range, anything else: a fault of ours.
        Errors << "zarvel " << name << ": internal error: " << e.what() << "\n";
        return ExitInternalError;
    }
}

} // namespace ZarvelTool
