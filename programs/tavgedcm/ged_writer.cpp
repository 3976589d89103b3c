#include "programs/tavgedcm/ged_writer.h"

#include "common/platform/cp437.h"
#include "programs/tavgedcm/export_format.h"

namespace tav::tavgedcm {
namespace {
constexpr size_t kFlushSize = 1 << 16;
}

void GedWriter::line(int level, std::string_view text) {
  if (utf8_) {
    raw(ged_line(level, tav::cp437_to_utf8(text)));
  } else {
    raw(ged_line(level, text));
  }
}

void GedWriter::raw(std::string_view text) {
  if (!status_.ok()) return;
  if (file_ == nullptr) {
    all_.append(text);
    return;
  }
  pending_.append(text);
  if (pending_.size() >= kFlushSize) (void)flush();
}

Status GedWriter::flush() {
  if (status_.ok() && file_ != nullptr && !pending_.empty()) {
    status_ = file_->write(pending_.data(), pending_.size());
    if (status_.ok()) status_ = file_->flush();
    pending_.clear();
  }
  return status_;
}

}  // namespace tav::tavgedcm
