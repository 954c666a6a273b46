// Web-service answers and the service description from any bytes. The first byte picks the
// reader, the rest is the document. A reader gives a complete record or a failure with its
// message, never both and never a record from a cut answer: the same bytes cut before their
// last ">" must fail.
#include "rr/client/parsers.h"
#include "rr/client/wsdl.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>

namespace {

void require(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

template<class T>
void check(const rr::Result<T> &result)
{
    if (!result.ok())
        require(!result.failure().message.isEmpty(), "a failure carries its message");
}

template<class T>
using Reader = rr::Result<T> (*)(const QByteArray &, const QString &);

// Whether the reader accepts the bytes, with the checks of a single result.
template<class T>
std::function<bool(const QByteArray &)> reader(Reader<T> read)
{
    return [read](const QByteArray &bytes) {
        const rr::Result<T> result = read(bytes, QString());
        check(result);
        return result.ok();
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const std::function<bool(const QByteArray &)> readers[] = {
        [](const QByteArray &bytes) {
            const rr::Result<rr::ServiceDescription> d = rr::parse_wsdl(bytes);
            check(d);
            return d.ok();
        },
        reader(&rr::parse_trs_details),
        reader(&rr::parse_trs_sites),
        reader(&rr::parse_trs_talkgroup_cats),
        reader(&rr::parse_trs_talkgroups),
        reader(&rr::parse_tags),
        reader(&rr::parse_modes),
        reader(&rr::parse_trs_types),
        reader(&rr::parse_trs_flavors),
        reader(&rr::parse_trs_voices),
        reader(&rr::parse_country_info),
        reader(&rr::parse_state_info),
        reader(&rr::parse_county_info),
        reader(&rr::parse_county_info_brief),
        reader(&rr::parse_agency_info),
        reader(&rr::parse_subcat_freqs),
        reader(&rr::parse_county_freqs_by_tag),
        reader(&rr::parse_search_state_freq),
        reader(&rr::parse_search_county_freq),
        reader(&rr::parse_metro_area),
        reader(&rr::parse_zipcode_info),
        reader(&rr::parse_user_data),
    };
    const auto &read = readers[data[0] % std::size(readers)];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (!read(bytes))
        return 0;
    const qsizetype last = bytes.lastIndexOf('>');
    if (last > 0)
        require(!read(bytes.left(last)), "an answer cut short gives no record");
    return 0;
}
