// The pointer validation as the fuzz targets run it: the three files of the block opened and
// loaded as the validation program does, every person checked from ID 1 and the global
// passes, and the lines it leaves for the user (it reports them but never repairs them).
#pragma once

#include <string>
#include <vector>

#include "common/frame/program.h"
#include "programs/tavvalid/valid_image.h"

namespace tav::fuzz {

// Opens and loads the three files into `image`; false when one is unavailable (after its
// message on line 25).
bool load_image(Context& ctx, tavvalid::ValidImage* image);
// The report lines of a whole validation; the image holds the repairs afterwards.
std::vector<std::string> validate_image(tavvalid::ValidImage& image);
// Writes the changed records of the image back; false on a write error.
bool write_image(Context& ctx, const tavvalid::ValidImage& image);
// Lines of faults that the validation reports but does not repair.
bool report_only(const std::string& line);

}  // namespace tav::fuzz
