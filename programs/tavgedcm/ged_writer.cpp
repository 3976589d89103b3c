#include "programs/tavgedcm/ged_writer.h"

#include <algorithm>

#include "common/platform/cp437.h"

namespace tav::tavgedcm {

void GedWriter::make_room(size_t n) {
  if (used_ >= flush_at_) (void)flush();
  // The text only grows, so a line is written in place without the text being resized.
  if (text_.size() < used_ + n) text_.resize(std::max(2 * text_.size(), kFlushSize + used_ + n));
}

void GedWriter::line_utf8(int level, std::string_view text) {
  // Each code page 437 byte becomes at most three UTF-8 bytes.
  char* at = open_line(kNumberRoom + 1 + 3 * text.size() + 2);
  at = put(at, level);
  *at++ = ' ';
  std::string glyph;
  for (char b : text) {
    const auto byte = static_cast<uint8_t>(b);
    if (byte >= 0x20 && byte < 0x7F) {
      *at++ = b;  // printable ASCII is its own glyph
    } else {
      glyph.clear();
      append_utf8(glyph, cp437_to_unicode(byte));
      at = put(at, glyph);
    }
  }
  *at++ = '\r';
  *at++ = '\n';
  end_line(at);
}

void GedWriter::raw(std::string_view text) {
  if (!status_.ok()) return;
  end_line(put(open_line(text.size()), text));
  if (used_ >= flush_at_) (void)flush();
}

Status GedWriter::flush() {
  if (status_.ok() && file_ != nullptr && used_ > 0) {
    status_ = file_->write(text_.data(), used_);
    if (status_.ok()) status_ = file_->flush();
    used_ = 0;
  }
  return status_;
}

}  // namespace tav::tavgedcm
