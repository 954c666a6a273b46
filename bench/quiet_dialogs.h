// The dialogs of a benchmark: no box may wait for an answer while timing. A message either ends
// the run (it means the run went wrong) or, where the program shows one anyway, is answered OK.
#pragma once

#include "core/dialogs.h"

namespace bench {

class QuietDialogs : public core::Dialogs
{
public:
    enum class OnMessage { Fail, AnswerOk };
    explicit QuietDialogs(OnMessage on_message)
        : on_message_(on_message)
    { }

    core::Answer message(const QString &text, core::Buttons, core::Icon, const QString &,
        std::optional<core::Answer>) override
    {
        if (on_message_ == OnMessage::Fail)
            qFatal("unexpected message: %s", qPrintable(text));
        return core::Answer::Ok;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QString open_file_name(const QString &, const QString &, const QString &, const QString &,
        const QString &) override
    {
        return {};
    }
    QString save_file_name(const QString &, const QString &, const QString &, const QString &,
        const QString &) override
    {
        return {};
    }
    QString browse_folder(const QString &, const QString &) override { return {}; }
    bool open_url(const QString &) override { return false; }
    void beep() override { }

private:
    OnMessage on_message_;
};

} // namespace bench
