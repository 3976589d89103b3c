// Placeholder until the host layer lands.
#include "common/platform/host.h"
#include "common/platform/console.h"
namespace tav {
std::string Host::host_path(std::string_view dos_name) const { return std::string(dos_name); }
Status Host::open(std::string_view, OpenMode, std::unique_ptr<HostFile>*) { return Status::Error(kErrFileNotFound); }
bool Host::exists(std::string_view) const { return false; }
Status Host::remove(std::string_view) { return Status::Ok(); }
Status Host::rename(std::string_view, std::string_view) { return Status::Ok(); }
DateTime Host::now() const { return {}; }
void Host::set_clock(const DateTime&) {}
int Host::run_interactive_shell() { return 0; }
int Host::run_shell_command(const std::string&) { return 0; }
std::optional<std::string> Host::find_program(std::string_view) const { return std::nullopt; }
int Host::run_program(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&) { return -1; }
Host& host() { static Host h; return h; }
void set_host(std::unique_ptr<Host>) {}
std::unique_ptr<Console> make_console_from_environment() { return nullptr; }
}  // namespace tav
