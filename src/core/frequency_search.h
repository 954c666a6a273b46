// The frequency search of the web-service database as other windows reach it: a grid's pop-up
// and the virtual control hand it a frequency to look up.
#pragma once

#include <QString>

namespace core {

class FrequencySearch
{
public:
    virtual ~FrequencySearch() = default;
    // Opens the search window (modeless) with the frequency and searches it once the window is
    // logged in.
    virtual void search_frequency(const QString &frequency) = 0;
    // Opens the search window (modeless) without a search, for the user to type a frequency.
    virtual void show_search_window() = 0;
};

} // namespace core
