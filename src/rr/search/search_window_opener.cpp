/*
 * Keeps at most one search window, creating it on the first open() and, since closing deletes it
 * and clears the QPointer, again after a close.
 */
#include "rr/search/search_window_opener.h"

#include "core/settings.h"

#include <QWidget>

namespace rr::search {

SearchWindowOpener::SearchWindowOpener(QWidget *owner, std::unique_ptr<Keychain> keychain)
    : owner_(owner)
    , keychain_(keychain ? std::move(keychain) : std::make_unique<SystemKeychain>())
{ }

SearchWindowOpener::~SearchWindowOpener()
{
    // The window was given a bare pointer to the keychain, so it must go before the members do.
    delete window_.data();
}

FrequencySearchWindow *SearchWindowOpener::open()
{
    if (!window_) {
        SearchWindowContext context;
        context.keychain = keychain_.get();
        // show_import_ is looked up at the call, so a function set after the window opened still
        // takes effect.
        context.show_import_window = [this] {
            if (show_import_)
                show_import_();
        };
        window_ = new FrequencySearchWindow(context, owner_);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        if (setup_)
            setup_(*window_);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return window_;
}

void SearchWindowOpener::search_frequency(const QString &frequency)
{
    if (core::get_rr_setting(QStringLiteral("user"), QStringLiteral("x")).isEmpty()
        || !frequency.contains(QLatin1Char('.')))
        return;
    open()->hand_frequency(frequency);
}

} // namespace rr::search
