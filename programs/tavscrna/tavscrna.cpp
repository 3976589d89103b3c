// Entry of TAVSCRNA, the screen attribute and error tone setup.
#include "common/frame/startup.h"
#include "programs/tavscrna/attribute_setup.h"

namespace tav::tavscrna {

Transfer run(Context& ctx) {
  if (auto transfer = startup_check(ctx)) return *transfer;
  AttributeSetup setup(ctx);
  return setup.run();
}

}  // namespace tav::tavscrna
