// Placeholder until the switcher lands.
#include "common/frame/switcher.h"
namespace tav {
std::optional<Transfer> pass_control(Context&, std::string_view name) { return Transfer{std::string(name)}; }
int run_suite(Context&, std::string) { return 0; }
int run_suite_main(int, char**) { return 0; }
}  // namespace tav
