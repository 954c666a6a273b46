// Opens the frequency search window for the main window: one at a time, modeless, from the Tools
// menu or with a frequency that a grid's pop-up or the virtual control hands over.
#pragma once

#include "core/frequency_search.h"
#include "rr/client/keychain.h"
#include "rr/search/frequency_search_window.h"

#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace rr::search {

class SearchWindowOpener : public core::FrequencySearch
{
public:
    // The window is a window of its own over `owner`; without a keychain the system's is used.
    explicit SearchWindowOpener(QWidget *owner, std::unique_ptr<Keychain> keychain = nullptr);
    ~SearchWindowOpener() override;

    // Loads the window when needed and shows it ("RadioReference Frequency Search").
    FrequencySearchWindow *open();
    // Searches the frequency in the window, but only when an account is stored and the text is
    // a frequency (holds a "."); nothing happens otherwise.
    void search_frequency(const QString &frequency) override;
    void show_search_window() override { open(); }
    // The open window, nullptr when none.
    FrequencySearchWindow *window() const { return window_; }

    // Shows the import window, where the account is entered.
    void set_show_import_window(std::function<void()> show) { show_import_ = std::move(show); }
    // Runs on every window as it is loaded, before its login (tests point its client elsewhere).
    void set_window_setup(std::function<void(QWidget &)> setup) { setup_ = std::move(setup); }

private:
    QWidget *owner_;
    std::unique_ptr<Keychain> keychain_;
    QPointer<FrequencySearchWindow> window_;
    std::function<void()> show_import_;
    std::function<void(QWidget &)> setup_;
};

} // namespace rr::search
