/*
 * Builds control array item names and keeps them in a cache per thread, so no lock is needed.
 */
#include "scanner/config/settings_fields.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace scanner::config {

QString records::array_item(const char *stem, int index)
{
    thread_local std::unordered_map<std::string_view, std::vector<QString>> names;
    if (index < 0 || index > 1000) // no control array is that long
        return indexed(QLatin1String(stem), index);
    // The key is a view of the caller's characters, not a copy, so the stem must outlive the
    // thread's cache; string literals do.
    std::vector<QString> &items = names[std::string_view(stem)];
    if (size_t(index) >= items.size())
        items.resize(size_t(index) + 1);
    QString &name = items[size_t(index)];
    // A null string marks a slot that resize made but no call has filled yet.
    if (name.isNull())
        name = indexed(QLatin1String(stem), index);
    return name;
}

} // namespace scanner::config
