#include "core/dialogs.h"

#include <QDebug>

namespace core {
namespace {

// Without an installed service nobody can answer: the text goes to the log and every question
// gets the answer of a box closed unanswered.
class UnattendedDialogs final : public Dialogs
{
public:
    Answer message(const QString &text, Buttons buttons, Icon, const QString &title,
        std::optional<Answer>) override
    {
        qWarning().noquote() << (title.isEmpty() ? program_title() : title) << ":" << text;
        return closed_box_answer(buttons);
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QString open_file_name(const QString &, const QString &, const QString &, const QString &,
        const QString &) override
    {
        return QString();
    }
    QString save_file_name(const QString &, const QString &, const QString &, const QString &,
        const QString &) override
    {
        return QString();
    }
    QString browse_folder(const QString &, const QString &) override { return QString(); }
    bool open_url(const QString &) override { return false; }
    void beep() override { }
};

// Not owned: an installed service must outlive its use or be replaced first.
Dialogs *g_service = nullptr;

} // namespace

Answer closed_box_answer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    // The remaining sets, OkCancel, YesNoCancel and RetryCancel, all contain Cancel. A new set
    // without it needs its own case.
    default:
        return Answer::Cancel;
    }
}

Dialogs &dialogs()
{
    static UnattendedDialogs unattended;
    // Chosen on every call, so a reference kept across set_dialogs still points to the earlier
    // service.
    return g_service ? *g_service : unattended;
}

void set_dialogs(Dialogs *service)
{
    g_service = service;
}

QString program_title()
{
    return QStringLiteral("ZOR-XT");
}

} // namespace core
