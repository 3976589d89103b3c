// tavrenna: the suite's one executable. Started as "tavrenna" it runs the initialization
// program; started under a program's lower-case name (a link) it runs that program with an
// empty block, whose start-up check then starts the initialization program.
#include "app/registry.h"
#include "common/frame/switcher.h"

int main(int argc, char** argv) {
  tav::install_suite_programs(tav::suite_registry());
  return tav::run_suite_main(argc, argv);
}
