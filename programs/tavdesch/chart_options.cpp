/*
 * Converts the chart options to and from a string of eight letters followed by two width bytes,
 * low byte first. Loading starts from the defaults and take_letter overrides them one by one, so a
 * short string is accepted.
 */
#include "programs/tavdesch/chart_options.h"

#include <algorithm>
#include <cstdint>

namespace tav::tavdesch {

namespace {

bool* member(ChartOptions* o, int i) {
  // This order is the letter order of the stored string; changing it would misread saved options.
  bool* members[] = {&o->TL, &o->ID, &o->DT, &o->PL, &o->MR, &o->LR, &o->BD, &o->MN};
  return i >= 0 && i < 8 ? members[i] : nullptr;
}

}  // namespace

ChartOptions load_chart_options(const Context& ctx) {
  const std::string& s = ctx.block.options[kOptionEntry];
  ChartOptions o;
  for (int i = 0; i < 8 && static_cast<size_t>(i) < s.size(); ++i) {
    take_letter(&o, i, s[static_cast<size_t>(i)]);
  }
  if (s.size() >= 10) {
    const auto lo = static_cast<uint8_t>(s[8]);
    const auto hi = static_cast<uint8_t>(s[9]);
    // The cast keeps the sign: bytes FF FF give -1, which usable_width raises to 1.
    o.DW = static_cast<int16_t>(lo | (hi << 8));
  }
  return o;
}

std::string option_letters(const ChartOptions& o) {
  std::string s;
  // member needs a non-const pointer, hence the copy.
  ChartOptions copy = o;
  for (int i = 0; i < 8; ++i) s += *member(&copy, i) ? 'Y' : 'N';
  return s;
}

void store_chart_options(Context& ctx, const ChartOptions& o) {
  std::string s = option_letters(o);
  const auto dw = static_cast<uint16_t>(static_cast<int16_t>(o.DW));
  s += static_cast<char>(dw & 0xFF);
  s += static_cast<char>(dw >> 8);
  ctx.block.options[kOptionEntry] = s;
}

void take_letter(ChartOptions* o, int i, char c) {
  bool* m = member(o, i);
  if (m == nullptr) return;
  if (c == 'Y') *m = true;
  if (c == 'N') *m = false;
}

int usable_width(const ChartOptions& o) { return std::clamp(o.DW, 1, kMaxDataWidth); }

}  // namespace tav::tavdesch
