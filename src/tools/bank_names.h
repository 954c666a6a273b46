// The bank names set-up as plain text work: the eleven tools that act on every name box at once,
// the clipboard text of "Copy All", and what Ok stores (the in-memory bank names and, when the
// names are global, the "bnames" settings).
#pragma once

#include <QString>
#include <QStringList>

namespace tools {

// The tool buttons `Command3`(0..10), by index.
enum class BankNameTool {
    Center = 0,
    UpperCase = 1,
    ClearAll = 2,
    Default = 3,
    JustifyLeft = 4,
    Cancel = 5,
    LowerCase = 6,
    MixedCase = 7,
    CopyAll = 8,
    JustifyRight = 9,
    ProperCase = 10,
};

// The dialog edits the names of banks 0..39.
inline constexpr int bank_name_boxes = 40;

// The caption of a tool button.
QString bank_name_tool_caption(BankNameTool tool);

// What a tool makes of the text of box `box`; `width` is the name width (16). Cancel and Copy All
// leave the text as it is.
QString bank_name_tool_text(BankNameTool tool, const QString &text, int box, int width);

// "Copy All": boxes 0..9, each followed by CR LF.
QString bank_names_clipboard_text(const QStringList &boxes);

// Ok: every empty box becomes one blank; the bank names take the first `width` characters of the
// boxes; with `global` each box is stored as "bank_name<i>" in section "bnames". "global_names"
// is stored either way.
void store_bank_names(QStringList &boxes, bool global, QStringList &bank_names, int width);

} // namespace tools
