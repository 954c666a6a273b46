/*
 * String functions behind the bank names dialog, with no state kept between calls. The dialog
 * passes each box's text through bank_name_tool_text and puts the result back; on Ok,
 * store_bank_names writes to the caller's lists and to the settings.
 */
#include "tools/bank_names.h"

#include "core/alpha_tag_text.h"
#include "core/settings.h"
#include "core/text_filters.h"

namespace tools {

namespace {

// The first letter of each blank-separated word up, every other letter down.
QString proper_case(const QString &text)
{
    QString out = text;
    bool word_start = true;
    for (QChar &c : out) {
        c = word_start ? c.toUpper() : c.toLower();
        // Only a blank starts a word: "fire-DEPT two" becomes "Fire-dept Two".
        word_start = c == QLatin1Char(' ');
    }
    return out;
}

// Cuts first, so leading blanks use up width: at width 16, three blanks and 16 letters leave 13
// letters. The result is never longer than width, which the padding for Justify Right relies on.
QString cut_and_trim(const QString &text, int width)
{
    return core::trim_blanks(text.left(width));
}

} // namespace

QString bank_name_tool_caption(BankNameTool tool)
{
    // Indexed by the enum's value, so the order here must follow BankNameTool.
    static const char *const captions[] = {"Center", "Upper Case", "Clear All", "Default",
        "Justify Left", "Cancel", "Lower Case", "MiXeD Case", "Copy All", "Justify Right",
        "Proper Case"};
    return QString::fromLatin1(captions[int(tool)]);
}

QString bank_name_tool_text(BankNameTool tool, const QString &text, int box, int width)
{
    switch (tool) {
    case BankNameTool::Center: {
        const QString name = cut_and_trim(text, width);
        // An empty box stays empty: there is nothing to centre.
        if (name.isEmpty() || name.size() >= width)
            return name;
        // A name of 7 at width 16 gets (16 - 7) / 2 = 4 blanks in front and none behind.
        return QString((width - name.size()) / 2, QLatin1Char(' ')) + name;
    }
    case BankNameTool::UpperCase:
        return text.toUpper();
    case BankNameTool::ClearAll:
        return QString();
    case BankNameTool::Default:
        return QStringLiteral("Bank: ") + QString::number(box);
    case BankNameTool::JustifyLeft:
        return cut_and_trim(text, width);
    case BankNameTool::LowerCase:
        return text.toLower();
    case BankNameTool::MixedCase:
        return core::alternate_case(text);
    case BankNameTool::JustifyRight: {
        const QString name = cut_and_trim(text, width);
        // The same name of 7 gets 9 blanks; an empty box becomes 16 blanks.
        return QString(width - name.size(), QLatin1Char(' ')) + name;
    }
    case BankNameTool::ProperCase:
        return proper_case(text);
    case BankNameTool::Cancel:
    case BankNameTool::CopyAll:
        break;
    }
    return text;
}

QString bank_names_clipboard_text(const QStringList &boxes)
{
    QString text;
    // value() gives an empty string past the end, so ten lines come out whatever the list's
    // length.
    for (int i = 0; i < 10; ++i)
        text += boxes.value(i) + QStringLiteral("\r\n");
    return text;
}

void store_bank_names(QStringList &boxes, bool global, QStringList &bank_names, int width)
{
    const QString section = QStringLiteral("bnames");
    for (int i = 0; i < boxes.size() && i < bank_name_boxes; ++i) {
        if (boxes[i].isEmpty())
            boxes[i] = QStringLiteral(" ");
        // The list never grows: with 20 bank names, boxes 20..39 reach only the settings, and only
        // when global.
        if (i < bank_names.size())
            bank_names[i] = boxes[i].left(width);
        if (global)
            core::save_setting(QStringLiteral("bank_name") + QString::number(i), boxes[i], section);
    }
    core::save_setting(QStringLiteral("global_names"),
        global ? QStringLiteral("True") : QStringLiteral("False"), section);
}

} // namespace tools
