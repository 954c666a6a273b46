#include "core/dialogs.h"

#include <gtest/gtest.h>

namespace {

// Without an installed service (a headless run) nothing waits for a user: every question gets
// the answer of a box closed without a choice.
TEST(Dialogs, WithoutAServiceEveryQuestionIsClosedUnanswered)
{
    core::set_dialogs(nullptr);
    core::Dialogs &dialogs = core::dialogs();
    const struct
    {
        core::Buttons buttons;
        core::Answer answer;
    } cases[] = {
        {core::Buttons::Ok, core::Answer::Ok},
        {core::Buttons::OkCancel, core::Answer::Cancel},
        {core::Buttons::YesNo, core::Answer::No},
        {core::Buttons::YesNoCancel, core::Answer::Cancel},
        {core::Buttons::RetryCancel, core::Answer::Cancel},
        {core::Buttons::AbortRetryIgnore, core::Answer::Abort},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dialogs.message(QStringLiteral("Save changes?"), c.buttons), c.answer);
    EXPECT_FALSE(dialogs.input(QStringLiteral("Name")).has_value());
    EXPECT_TRUE(dialogs.open_file_name(QStringLiteral("Open"), QString(), QString()).isEmpty());
    EXPECT_TRUE(dialogs.save_file_name(QStringLiteral("Save"), QString(), QString()).isEmpty());
    EXPECT_TRUE(dialogs.browse_folder(QStringLiteral("Folder"), QString()).isEmpty());
}

} // namespace
