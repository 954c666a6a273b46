// The import window's finders: the name search over the tree's nodes, the keys the ZIP box takes,
// and the geocoding answer of the address lookup (its shown text and its ZIP code).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace rr::import {

// The first text (in the order the nodes were added) that holds the search text, letter case
// counting; none for an empty search text or no match.
std::optional<int> find_node(const QStringList &texts_in_added_order, const QString &search);

// What a key does in the ZIP box.
enum class ZipKey { Keep, Discard, Lookup };
// `key` a Qt::Key, `text` the character typed, `with_control` for Ctrl (copy and paste).
ZipKey zip_key(int key, const QString &text, bool with_control);

// The answer as the answer box shows it: line breaks out, double blanks halved, "&amp;" and
// "&quot;" read, "," shown as ";", only ASCII kept.
QString clean_geocode_text(const QByteArray &answer);

// The geocoder's request for a typed address (the address encoded); none when no service or
// key is set.
std::optional<QUrl> address_request_url(const QString &address);

} // namespace rr::import
