// F4: the outline file on the screen, one line per row, scrolling rows 1 to 24 up when the
// screen is full.
#include <memory>
#include <string>

#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/status_line.h"
#include "programs/tavexorg/outline_export.h"

namespace tav::tavexorg {

namespace {

constexpr int kLastRow = 24;
constexpr int kShownWidth = 79;
constexpr size_t kChunk = 4096;
// Statement number shown after "ERL=" for the listing's reads.
constexpr int kListingRead = 1;

std::string trimmed(std::string_view s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

class ListingScreen {
 public:
  explicit ListingScreen(Context& ctx) : ctx_(ctx) {
    set_slot(ctx_, slot::kText);
    ctx_.console.screen().clear();
  }
  void show(std::string_view line) {
    Screen& screen = ctx_.console.screen();
    if (row_ > kLastRow) {
      for (int r = 1; r < kLastRow; ++r) {
        for (int c = 1; c <= Screen::kCols; ++c) screen.put(r, c, screen.cell(r + 1, c));
      }
      screen.clear_span(kLastRow, 1, Screen::kCols);
      row_ = kLastRow;
    }
    screen.write_at(row_++, 1, line.substr(0, kShownWidth));
  }

 private:
  Context& ctx_;
  int row_ = 1;
};

// After each line: a waiting key pauses until the next key; Escape ends. True to go on.
bool go_on(Context& ctx) {
  const std::optional<Key> key = ctx.console.poll_key();
  if (!key) return true;
  if (key->is_char(keys::kEscape)) return false;
  return !read_one_key(ctx).is_char(keys::kEscape);
}

}  // namespace

void list_outline(Context& ctx, const ScreenState& s) {
  const std::string name = trimmed(s.OFS);
  std::unique_ptr<HostFile> file;
  if (!ctx.host.open(s.OFS, OpenMode::kRead, &file).ok()) {
    show_message(ctx, 23, "Unable to open: " + name + "...");
    return;
  }
  ListingScreen screen(ctx);
  std::string line;
  std::string chunk(kChunk, '\0');
  uint64_t offset = 0;
  for (;;) {
    size_t got = 0;
    const Status st = file->read_at(offset, chunk.data(), chunk.size(), &got);
    if (!st.ok()) {
      show_message(ctx, 17, "Error Reading " + name + ", ERR=" + db::free_number(st.number()) +
                                ", ERL=" + db::free_number(kListingRead) + "...");
      return;
    }
    if (got == 0) break;
    offset += got;
    for (size_t i = 0; i < got; ++i) {
      const char c = chunk[i];
      if (c == '\n') {
        screen.show(line);
        line.clear();
        if (!go_on(ctx)) return;
      } else if (c != '\r') {
        line += c;
      }
    }
  }
  if (!line.empty()) screen.show(line);
  show_message(ctx, 43, "End of File...");
}

}  // namespace tav::tavexorg
