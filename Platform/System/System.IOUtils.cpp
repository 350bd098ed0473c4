/*
 * Joins paths and finds the user's documents folder. GetDocumentsPath tries XDG_DOCUMENTS_DIR,
 * then HOME, then the passwd entry of the real user ID, and joins the home it finds with
 * "Documents" through Combine. Environment variables are read through Variable, which turns a
 * missing variable into an empty string, so unset and empty are handled alike.
 */
#include "System.IOUtils.h"

#include "System.Character.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace Sys {

string TPath::Combine(const string& Path1, const string& Path2) {
    if (Path1.empty() || (!Path2.empty() && Path2.front() == u'/')) return Path2;
    if (Path2.empty()) return Path1;
    return Path1.back() == u'/' ? Path1 + Path2 : Path1 + u'/' + Path2;
}

namespace {

string Variable(const char* Name) {
    const char* value = std::getenv(Name);
    return value ? Utf8ToString(value) : string();
}

// The account's home folder, for a process started without HOME.
string AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no limit, so a fixed 16384-byte buffer is used then.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return Utf8ToString(found->pw_dir);
}

} // namespace

string TPath::GetDocumentsPath() {
    if (string documents = Variable("XDG_DOCUMENTS_DIR"); !documents.empty()) return documents;
    string home = Variable("HOME");
    if (home.empty()) home = AccountHome();
    return home.empty() ? string() : Combine(home, u"Documents");
}

} // namespace Sys
