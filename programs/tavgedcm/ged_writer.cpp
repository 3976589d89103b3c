#include "programs/tavgedcm/ged_writer.h"

#include <charconv>

#include "common/platform/cp437.h"

namespace tav::tavgedcm {
namespace {
constexpr size_t kFlushSize = 1 << 16;
}

// Appended in place: a transfer file has a few hundred thousand lines.
void GedWriter::line(int level, std::string_view text) {
  if (!status_.ok()) return;
  std::string& out = file_ == nullptr ? all_ : pending_;
  char digits[12];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, level);
  out.append(digits, end);
  out += ' ';
  if (!utf8_) {
    out.append(text);
  } else {
    for (char b : text) {
      const auto byte = static_cast<uint8_t>(b);
      if (byte >= 0x20 && byte < 0x7F) {
        out += b;  // printable ASCII is its own glyph
      } else {
        append_utf8(out, cp437_to_unicode(byte));
      }
    }
  }
  out += "\r\n";
  if (file_ != nullptr && pending_.size() >= kFlushSize) (void)flush();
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
