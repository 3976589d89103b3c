// The setting panels of the report programs' main screens: the printer panel (device, setup
// number, form width and length, margin, offset), the same in every program that has it,
// and the file panel, whose fields are bound to entries of the file-name table. Each panel is
// a layout table that the program draws with its main screen; showing writes the current
// values into its fields, editing (F1, F2) lets the user change them and takes them back.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/frame/field_editor.h"
#include "common/frame/layout.h"
#include "common/frame/program.h"

namespace tav {

// --- Printer panel ------------------------------------------------------------------------

enum class PrinterPanelForm {
  kFamilyGroup,  // rows 4 to 7 (the family group programs)
  kStandard,     // rows 5 to 8 (the other report programs)
  kNoOffset,     // rows 5 to 8 without the OFFSET field (the data validation)
};

// The panel's layout table: the title, the labels and the fields pdest, psetup, fwidth,
// flength, fmargin and foffset.
Layout printer_panel(PrinterPanelForm form);

// The two values of the panel that belong to the program, not to the shared block.
struct PrinterPanelValues {
  int margin = 0;  // `fmargin`, the left margin of printer and file jobs
  int offset = 0;  // `foffset`, the columns cut from the left of every line image
};

// Writes the block's printer settings and `values` into the panel's fields.
void show_printer_panel(Context& ctx, PrinterPanelForm form, const PrinterPanelValues& values);

// F2: "Change PRINTER Parameters, then Press F1", the editor over the panel, and unless it
// ended with Escape the values taken back: the device; a new setup number loads that setup
// from the configuration file; a width or length other than 0, blank or the one shown
// replaces it (above 255 it is refused with the error tone); margin and offset. The panel is
// shown again. Returns the key that ended the editing.
Key edit_printer_panel(Context& ctx, PrinterPanelForm form, PrinterPanelValues* values,
                       const EditorOptions& options = {});

// --- File panel ---------------------------------------------------------------------------

// One field of a file panel, bound to a file-name table entry. The fields are taken in the
// order of the panel's layout; a named item of the layout that is not the next field's name
// (another field of the program's screen) is passed over.
struct FileField {
  std::string_view name;
  int entry = 0;
  // Taken only when its first 14 characters differ from the entry (the name file and the
  // selection file, whose change resets the program's subjects).
  bool only_when_changed = false;
};

struct FilePanel {
  Layout layout;
  std::span<const FileField> fields;
  EditArea area;  // where the editor works: the first 14 columns of every field
  int start_row = 0;
  int start_col = 0;
};

// The file panel of the family group programs: NFS, AFS, MFS, XFS, RFS, REF and SFS.
const FilePanel& family_group_file_panel();

// Writes the file names into the panel's fields, cut or padded to the field widths.
void show_file_panel(Context& ctx, const FilePanel& panel);

struct FilePanelEdit {
  Key key;               // the key that ended the editing; Escape: nothing was taken
  uint32_t changed = 0;  // bit e set: entry e was taken with other first 14 characters
  bool changed_entry(int e) const { return (changed >> e) & 1u; }
};

// F1: "Change FILE Names, then Press F1", the editor over the panel, and unless it ended with
// Escape every entry becomes its field's whole text (trailing blanks included). The panel is
// shown again.
FilePanelEdit edit_file_panel(Context& ctx, const FilePanel& panel,
                              const EditorOptions& options = {});

// The number a field holds: leading blanks skipped, the digits up to the first other
// character; 0 without digits.
int field_number(std::string_view text);

}  // namespace tav
