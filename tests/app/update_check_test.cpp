/*
 * Checks how the text of a status page becomes a verdict on updates, and how two version strings
 * are ordered. The table runs whole pages through evaluate_status_page, which is given no version
 * to compare with, so its rows hold only while the program's own version equals 2.004.004. The
 * second test compares version strings directly and looks only at the sign of the result.
 */
#include "app/update_check.h"

#include <gtest/gtest.h>

using app::ReleaseStatus;

TEST(UpdateCheck, ThePageIsJudgedByTheVersionItNames)
{
    struct Case
    {
        const char *page;
        ReleaseStatus status;
    };
    // The parts count as numbers: 0045 is 45, above 4, so that row is Newer, where a match on the
    // leading text would take it for this release.
    const Case cases[] = {
        {"LATESTVERSION=2.004.004", ReleaseStatus::UpToDate},
        {"<html>\nPRODUCT=ZOR-XT\nLATESTVERSION=2.004.004\n</html>", ReleaseStatus::UpToDate},
        {"LATESTVERSION=2.004.005", ReleaseStatus::Newer},
        {"LATESTVERSION=2.4.10", ReleaseStatus::Newer},
        {"LATESTVERSION=3", ReleaseStatus::Newer},
        {"LATESTVERSION=2.004.0045", ReleaseStatus::Newer}, // not this release, though it starts so
        {"LATESTVERSION=2.004.003", ReleaseStatus::UpToDate}, // older: nothing to offer
        {"LATESTVERSION=2.4.4.", ReleaseStatus::UpToDate},
        {"LATESTVERSION=1.9", ReleaseStatus::UpToDate},
        // This release named anywhere wins over any other line.
        {"LATESTVERSION=2.005.000\nLATESTVERSION=2.004.004", ReleaseStatus::UpToDate},
        {"LATESTVERSION=2.004.004\nLATESTVERSION=2.005.000", ReleaseStatus::UpToDate},
        {"latestversion=2.005.000", ReleaseStatus::Unknown},
        {"LATESTVERSION=", ReleaseStatus::Unknown},
        {"LATESTVERSION=new", ReleaseStatus::Unknown},
        {"<html>404 Not Found</html>", ReleaseStatus::Unknown},
        {"", ReleaseStatus::Unknown},
    };
    for (const Case &c : cases)
        EXPECT_EQ(app::evaluate_status_page(QString::fromLatin1(c.page)), c.status) << c.page;
}

TEST(UpdateCheck, VersionsCompareNumberByNumber)
{
    EXPECT_EQ(app::compare_versions(QStringLiteral("2.004.004"), QStringLiteral("2.4.4")), 0);
    // A part that is missing counts as zero.
    EXPECT_EQ(app::compare_versions(QStringLiteral("2.4"), QStringLiteral("2.4.0")), 0);
    // As text "9" would sort after "10".
    EXPECT_LT(app::compare_versions(QStringLiteral("2.4.9"), QStringLiteral("2.4.10")), 0);
    EXPECT_GT(app::compare_versions(QStringLiteral("10.0"), QStringLiteral("9.99.99")), 0);
}
