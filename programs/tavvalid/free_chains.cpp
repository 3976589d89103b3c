// The free chains of the address and miscellaneous files: walked from FREEHEAD through the
// records' next field, each record marked free; a link out of range or into a record that
// is already marked ends the chain there. The free chains are rebuilt from every record that
// is free or unreferenced when the unreferenced pass finds any.
#include <string_view>

#include "programs/tavvalid/record_fields.h"
#include "programs/tavvalid/validation.h"

namespace tav::tavvalid {

namespace {
struct FreeTexts {
  std::string_view file;  // "ADDRESS" or "MISC"
  std::string_view mark;  // "PTRCK2=" or "PTRCK3="
};
FreeTexts free_texts(FileId file) {
  return file == FileId::kAddr ? FreeTexts{"ADDRESS", "PTRCK2="} : FreeTexts{"MISC", "PTRCK3="};
}
}  // namespace

void Validation::check_addr_free_chain() {
  check_free_chain(FileId::kAddr, marks_.addr);
}
void Validation::check_misc_free_chain() {
  check_free_chain(FileId::kMisc, marks_.misc);
}

void Validation::check_free_chain(FileId file, std::vector<uint16_t>& marks) {
  RecordSet& f = db_.file(file);
  FreeTexts texts = free_texts(file);
  int count = 0;
  int previous = 0;
  int r = f.get16(0, hdr::kFreeHead);
  while (r != 0) {
    if (r < 1 || r > f.count()) {
      report(Line() << texts.file << " File FREE record #" << count << "has invalid REC#" << r);
    } else if (marks[r] > 0) {
      report(Line() << texts.file << " File FREE record #" << count << "REC#" << r
                    << "previously encountered; " << texts.mark << int(marks[r]));
    } else {
      marks[r] = kFreeMark;
      ++count;
      previous = r;
      r = f.get16(r, chain::kNext);
      continue;
    }
    if (previous == 0)
      f.set16(0, hdr::kFreeHead, 0);
    else
      f.set16(previous, chain::kNext, 0);
    break;
  }
  int stored = f.get16(0, hdr::kFreeCount);
  if (stored != count) {
    report(Line() << texts.file << " File FREE Record Count=" << stored
                  << "; actual count=" << count);
    f.set16(0, hdr::kFreeCount, int16_t(count));
  }
}

void Validation::rebuild_free_chain(FileId file, const std::vector<uint16_t>& marks) {
  RecordSet& f = db_.file(file);
  int head = 0;
  int previous = 0;
  int count = 0;
  for (int r = 1; r <= f.count(); ++r) {
    if (marks[r] != 0 && marks[r] != kFreeMark) continue;
    if (previous == 0)
      head = r;
    else
      f.set16(previous, chain::kNext, int16_t(r));
    previous = r;
    ++count;
  }
  if (previous != 0) f.set16(previous, chain::kNext, 0);
  f.set16(0, hdr::kFreeHead, int16_t(head));
  f.set16(0, hdr::kFreeCount, int16_t(count));
}

}  // namespace tav::tavvalid
