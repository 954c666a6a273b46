// The service's web pages of a county, a trunked system or an agency, and the other small service
// texts of the import window: the raw answer files and the free quick key.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace rr::import {

// The page commands: Command7(0), Command7(3), Command7(1), Command7(6), and the double-clicks
// on the captions "County:" (Label1(3)) and beside the system box (Label1(6)).
enum class Page { CountyUpdates, County, Updates, Record, CountyOld, RecordOld };
// What the id names.
enum class PageId { County, System, Agency };

// The address, always over https on the host of `web_host` ("https://www.radioreference.com" by
// default); "" when the command has no page for that kind of id.
QString page_address(const QString &web_host, Page page, PageId kind, qint64 id);
// The setting "web_host" with its default.
QString web_host_setting();

// The tool tip of the user-name box: the name, " #:" and its length.
QString user_name_tooltip(const QString &name);

// The lowest quick key 0..99 that no system or site uses; none when all are used.
std::optional<int> free_quick_key(const std::array<int, 101> &counts);

// The text of a raw answer file: its lines joined with nothing between them; a line feed without
// a carriage return before it stays in the text.
QString join_raw_lines(const QByteArray &bytes);
// The file of a raw answer: every line feed as carriage return + line feed, then one more.
QByteArray raw_file_bytes(const QString &text);

} // namespace rr::import
