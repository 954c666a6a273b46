// A getTrsTalkgroups answer of 10000 talkgroups read into records, beside a baseline that only
// walks the same bytes with a bare QXmlStreamReader. The reader should stay within 3x of it.
#include "rr/client/parsers.h"

#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

namespace {

QByteArray talkgroup_answer(int count)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        items += "<item><tgId>" + QByteArray::number(90000 + i) + "</tgId><tgDec>"
            + QByteArray::number(1000 + i)
            + "</tgDec><tgSubfleet></tgSubfleet><tgLtr>false</tgLtr>"
              "<tgDescr>Dispatch, north "
            + QByteArray::number(i) + "</tgDescr><tgAlpha>DISP " + QByteArray::number(i)
            + "</tgAlpha><tgMode>D</tgMode><enc>0</enc><tgSlot></tgSlot>"
              "<tags><item><tagId>2</tagId></item></tags><tgCid>56</tgCid><tgSort>"
            + QByteArray::number(i % 100) + "</tgSort><tgDate>2020-01-01</tgDate></item>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:ns1=\"http://api.radioreference.com/soap2\"><SOAP-ENV:Body>"
           "<ns1:getTrsTalkgroupsResponse><return>"
        + items + "</return></ns1:getTrsTalkgroupsResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

const QByteArray &answer()
{
    static const QByteArray bytes = talkgroup_answer(10000);
    return bytes;
}

int parse()
{
    const auto result = rr::parse_trs_talkgroups(answer());
    if (!result.ok() || result.value().size() != 10000)
        qFatal("the answer was not read");
    return int(result.value().size());
}

// Every token of the same bytes, the text of each element taken, nothing kept.
int stream_baseline()
{
    QXmlStreamReader reader(answer());
    int elements = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters)
            benchmark::DoNotOptimize(reader.text().size());
        else if (reader.isStartElement())
            ++elements;
    }
    return elements;
}

void BM_ParseTalkgroups(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parse());
}
BENCHMARK(BM_ParseTalkgroups)->Unit(benchmark::kMillisecond);

void BM_StreamReaderBaseline(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(stream_baseline());
}
BENCHMARK(BM_StreamReaderBaseline)->Unit(benchmark::kMillisecond);

double elapsed_ms(int (*work)())
{
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(work());
    return double(timer.nsecsElapsed()) / 1e6;
}

// Pairs run back to back so both sides see the same machine load; the median ratio and the
// spread of the pairs.
void report_ratio()
{
    std::vector<double> ratios;
    for (int i = 0; i < 11; ++i) {
        const double reader = elapsed_ms(parse);
        const double baseline = elapsed_ms(stream_baseline);
        ratios.push_back(reader / baseline);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("getTrsTalkgroups, 10000 talkgroups (%lld bytes): reader / bare stream reader "
                "= %.2f (pairs %.2f..%.2f, goal within 3x)\n",
        static_cast<long long>(answer().size()), ratios[ratios.size() / 2], ratios.front(),
        ratios.back());
}

} // namespace

int main(int argc, char **argv)
{
    answer(); // built once, outside the timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    report_ratio();
    return 0;
}
