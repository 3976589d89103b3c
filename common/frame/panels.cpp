/*
 * Shows and edits two groups of settings, using the screen as the working copy. Showing writes the
 * stored values into the fields; editing runs the field editor over them, reads the cells back
 * unless Escape was pressed, and shows the panel again. The layout must therefore be drawn and
 * shown before it is edited. Most settings live in the shared block, while margin and offset
 * belong to the caller.
 */
#include "common/frame/panels.h"

#include <array>
#include <string>

#include "common/frame/attributes.h"
#include "common/frame/config_file.h"
#include "common/frame/state_block.h"
#include "common/frame/status_line.h"

namespace tav {
namespace {

// The printer panel with its title on row `top`; the last two items are the OFFSET label
// and field, left out where the program has no offset.
constexpr std::array<LayoutItem, 13> printer_items(int top) {
  // The order of the named items is a contract: showing and editing the panel walk them by
  // position, not by name. The blanks in `text` set each field's width.
  return {{
      {.slot = 6, .row = top, .column = 38, .text = "PRINTER Parameters:"},
      {.slot = 1, .row = top + 1, .column = 40, .text = "Printer DEST:"},
      {.slot = 8, .row = top + 1, .column = 54, .name = "pdest", .text = "     "},
      {.slot = 1, .row = top + 1, .column = 61, .text = "SETUP #:"},
      {.slot = 9, .row = top + 1, .column = 70, .name = "psetup", .text = " "},
      {.slot = 1, .row = top + 2, .column = 40, .text = "Forms WIDTH:"},
      {.slot = 9, .row = top + 2, .column = 53, .name = "fwidth", .text = "   "},
      {.slot = 1, .row = top + 2, .column = 58, .text = "LENGTH:"},
      {.slot = 9, .row = top + 2, .column = 66, .name = "flength", .text = "   "},
      {.slot = 1, .row = top + 3, .column = 45, .text = "MARGIN:"},
      {.slot = 9, .row = top + 3, .column = 53, .name = "fmargin", .text = "  "},
      {.slot = 1, .row = top + 3, .column = 58, .text = "OFFSET:"},
      {.slot = 9, .row = top + 3, .column = 66, .name = "foffset", .text = "   "},
  }};
}

// The tables have static lifetime because a Layout only points at its items.
constexpr auto kGroupPrinter = printer_items(4);
constexpr auto kStandardPrinter = printer_items(5);

// These rows must match the ones the two tables are built with, since the edit area is worked out
// from them.
int panel_top(PrinterPanelForm form) {
  return form == PrinterPanelForm::kFamilyGroup ? 4 : 5;
}
bool has_offset(PrinterPanelForm form) {
  return form != PrinterPanelForm::kNoOffset;
}

// Byte i of the printer parameter string as a number (0 when the string is shorter).
int parameter(const Context& ctx, int i) {
  const std::string& p = ctx.block.printer_setup[0];
  // The cast to an unsigned byte keeps values above 127 positive: a stored 200 reads as 200 even
  // where char is signed.
  return static_cast<size_t>(i) < p.size() ? static_cast<uint8_t>(p[static_cast<size_t>(i)]) : 0;
}

void set_parameter(Context& ctx, int i, int value) {
  std::string& p = ctx.block.printer_setup[0];
  // A short string is first filled with zeros to four bytes, so indexes 0 to 3 have a place even
  // when it was empty.
  if (p.size() < 4) p.resize(4, '\0');
  p[static_cast<size_t>(i)] = static_cast<char>(value & 0xFF);
}

std::string digits(int n, int width) {
  std::string s = std::to_string(n);
  // A number that is too wide keeps its last digits: 1234 in width 3 gives "234", while 66 gives "
  // 66".
  if (static_cast<int>(s.size()) > width) s = s.substr(s.size() - static_cast<size_t>(width));
  return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

// A width or length typed into the panel: 0, blank or the value shown leave `current`;
// a value beyond one byte is refused.
int taken_size(Context& ctx, std::string_view field, int shown, int current) {
  const int v = field_number(field);
  // `shown` is what the panel displayed before editing, `current` what is stored now, and loading
  // a setup in between can make them differ. If 80 was shown and the setup brought 132, a field
  // still reading 80 keeps 132, while a typed 96 replaces it.
  if (v <= 0 || v == shown) return current;
  if (v > 255) {
    error_tone(ctx);
    return current;
  }
  return v;
}

}  // namespace

int field_number(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10 + (text[i] - '0');
    // The test follows each digit, so n never passes 999999 and fits the int returned.
    if (n > 99999) break;  // far beyond any field; keeps the number in range
  }
  return static_cast<int>(n);
}

Layout printer_panel(PrinterPanelForm form) {
  switch (form) {
    case PrinterPanelForm::kFamilyGroup:
      return kGroupPrinter;
    case PrinterPanelForm::kStandard:
      return kStandardPrinter;
    case PrinterPanelForm::kNoOffset:
      // Dropping the last two of the 13 items removes the OFFSET label and its field together.
      return Layout(kStandardPrinter).first(11);
  }
  return kGroupPrinter;
}

void show_printer_panel(Context& ctx, PrinterPanelForm form, const PrinterPanelValues& values) {
  // Each call below moves to the next named item, so the calls must stay in table order.
  LayoutWalker walker(ctx, printer_panel(form));
  (void)walker.put_next_value(ctx.block.file_names[fn::kPrinterDevice]);
  (void)walker.put_next_value(digits(parameter(ctx, pp::kSetup), 1));
  (void)walker.put_next_value(digits(parameter(ctx, pp::kWidth), 3));
  (void)walker.put_next_value(digits(parameter(ctx, pp::kLength), 3));
  (void)walker.put_next_value(digits(values.margin, 2));
  if (has_offset(form)) (void)walker.put_next_value(digits(values.offset, 3));
  set_slot(ctx, slot::kText);
}

// `values` must not be null: it is read for the redisplay on Escape and updated otherwise.
Key edit_printer_panel(Context& ctx, PrinterPanelForm form, PrinterPanelValues* values,
                       const EditorOptions& options) {
  const int top = panel_top(form);
  // Both sizes are noted before the editor runs, because a setup loaded later may replace the
  // stored ones.
  const int shown_width = parameter(ctx, pp::kWidth);
  const int shown_length = parameter(ctx, pp::kLength);
  show_status(ctx, 20, "Change PRINTER Parameters, then Press F1");
  // The area leaves out the title row and starts in the device field. Its columns 53 to 70 reach
  // from the width field to the setup number; labels between them are in the plain slot and are
  // passed over.
  const Key key = edit_fields(ctx, EditArea{top + 1, top + 3, 53, 70}, top + 1, 54, options);
  clear_status(ctx);
  if (key.is_char(keys::kEscape)) {
    // Typed text is still on the screen after Escape, so the stored values are written over it.
    show_printer_panel(ctx, form, *values);
    return key;
  }
  // All fields are read before anything is redisplayed, in the same order as they were shown.
  LayoutWalker walker(ctx, printer_panel(form));
  ctx.block.file_names[fn::kPrinterDevice] = walker.next_field_value();
  const int setup = field_number(walker.next_field_value());
  const std::string width = walker.next_field_value();
  const std::string length = walker.next_field_value();
  const int margin = field_number(walker.next_field_value());
  const std::string offset = has_offset(form) ? walker.next_field_value() : std::string();
  set_slot(ctx, slot::kText);

  // A setup that was never saved keeps the table as it was (after its message).
  if (setup > 0 && setup != parameter(ctx, pp::kSetup)) (void)load_printer_setup(ctx, setup);
  // The sizes come after the setup load, so that a size typed by the user wins over the one in the
  // setup. The stored value is read afresh for the same reason.
  set_parameter(ctx, pp::kWidth, taken_size(ctx, width, shown_width, parameter(ctx, pp::kWidth)));
  set_parameter(ctx, pp::kLength,
                taken_size(ctx, length, shown_length, parameter(ctx, pp::kLength)));
  // A blank margin field counts as 0, and so does a typed 0; there is no "keep the old one" case
  // as there is for the sizes.
  values->margin = margin;
  if (has_offset(form)) {
    const int v = field_number(offset);
    // An offset above 255 leaves the old one in place, but 0 is accepted, which is how an offset
    // is removed.
    if (v > 255) {
      error_tone(ctx);
    } else {
      values->offset = v;
    }
  }
  show_printer_panel(ctx, form, *values);
  return key;
}

namespace {

constexpr LayoutItem kGroupFileItems[] = {
    {.slot = 6, .row = 3, .column = 5, .text = "FILE Names:"},
    {.slot = 1, .row = 4, .column = 8, .text = "NAME FILE:"},
    {.slot = 8, .row = 4, .column = 19, .name = "NFS", .text = "              "},
    {.slot = 1, .row = 5, .column = 8, .text = "ADDR FILE:"},
    {.slot = 8, .row = 5, .column = 19, .name = "AFS", .text = "              "},
    {.slot = 1, .row = 6, .column = 8, .text = "MISC FILE:"},
    {.slot = 8, .row = 6, .column = 19, .name = "MFS", .text = "              "},
    {.slot = 1, .row = 7, .column = 8, .text = "INDX File:"},
    {.slot = 8, .row = 7, .column = 19, .name = "XFS", .text = "                   "},
    {.slot = 1, .row = 8, .column = 8, .text = "RELATIVE :"},
    {.slot = 8, .row = 8, .column = 19, .name = "RFS", .text = "                   "},
    {.slot = 1, .row = 9, .column = 8, .text = "REFERENCE:"},
    {.slot = 8, .row = 9, .column = 19, .name = "REF", .text = "                   "},
    {.slot = 1, .row = 10, .column = 11, .text = "SELECT:"},
    {.slot = 8, .row = 10, .column = 19, .name = "SFS", .text = "                   "},
};

// Listed in layout order, because the walker cannot go back to a field it has passed.
constexpr FileField kGroupFileFields[] = {
    {"NFS", fn::kNameFile, true},     {"AFS", fn::kAddressFile}, {"MFS", fn::kMiscFile},
    {"XFS", fn::kNameIndex},          {"RFS", fn::kCurrentWork}, {"REF", fn::kReferenceFile},
    {"SFS", fn::kSelectionSet, true},
};

// This equals the width of the panel's edit area, columns 19 to 32, so the comparison covers just
// what the user can type over.
constexpr size_t kCompared = 14;  // a name's first 14 characters decide whether it changed

// Padding makes a short name equal to the same name with trailing blanks, as it comes back from
// the screen.
std::string first_chars(std::string_view s) {
  std::string out(s.substr(0, kCompared));
  out.resize(kCompared, ' ');
  return out;
}

// Advances `walker` to the next named item called `name`, passing over other named items
// (a program's own fields may share the table). False when there is none.
bool find_next(LayoutWalker& walker, std::string_view name) {
  // A failed search uses up the walker, so callers stop there instead of trying the remaining
  // fields.
  for (std::string_view n = walker.next_named_item(); !n.empty(); n = walker.next_named_item()) {
    if (n == name) return true;
  }
  return false;
}

}  // namespace

const FilePanel& family_group_file_panel() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const FilePanel panel{kGroupFileItems, kGroupFileFields, EditArea{4, 10, 19, 32}, 4, 19};
  return panel;
}

void show_file_panel(Context& ctx, const FilePanel& panel) {
  LayoutWalker walker(ctx, panel.layout);
  for (const FileField& f : panel.fields) {
    if (!find_next(walker, f.name)) break;
    set_field(ctx, walker.row(), walker.column(), walker.width(), walker.current()->slot,
              ctx.block.file_names[static_cast<size_t>(f.entry)]);
  }
  // A search that found nothing may have left a passed item's colours set.
  set_slot(ctx, slot::kText);
}

FilePanelEdit edit_file_panel(Context& ctx, const FilePanel& panel, const EditorOptions& options) {
  FilePanelEdit result;
  show_status(ctx, 24, "Change FILE Names, then Press F1");
  result.key = edit_fields(ctx, panel.area, panel.start_row, panel.start_col, options);
  clear_status(ctx);
  if (!result.key.is_char(keys::kEscape)) {
    LayoutWalker walker(ctx, panel.layout);
    for (const FileField& f : panel.fields) {
      if (!find_next(walker, f.name)) break;
      // The whole width is read, so in a wider field the part beyond the edit area comes back as
      // it was shown.
      const std::string text = read_field(ctx, walker.row(), walker.column(), walker.width());
      std::string& entry = ctx.block.file_names[static_cast<size_t>(f.entry)];
      // Compared before the entry is overwritten below, otherwise no change would ever be seen.
      const bool changed = first_chars(text) != first_chars(entry);
      // Skipping an unchanged name leaves its entry exactly as it was, including any characters
      // that did not fit in the field.
      if (f.only_when_changed && !changed) continue;
      // The entry number is used as a bit position in a 32-bit value, so it must lie between 0 and
      // 31.
      if (changed) result.changed |= 1u << f.entry;
      entry = text;
    }
  }
  // Runs after Escape too, replacing abandoned typing with the stored names.
  show_file_panel(ctx, panel);
  return result;
}

}  // namespace tav
