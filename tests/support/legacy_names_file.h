// A memory file of the older program whose names no record keeps as they stand: a control
// character in the system name, a group name of 21 characters, a TAB in an alpha tag and an
// accented letter in another; and a lockout that is none of its list. And the lines of the message
// that names what each became.
#pragma once

#include <QByteArray>
#include <QString>

namespace test {

inline QByteArray legacy_file_with_names_to_fit()
{
    QByteArray text = "ZOR246 MEM V1.01\r\nSYSDATA#,\"Fi\x01re\",5,,,,,,,,0,,,,,,,,"
                      "LAT40.2096LON-74.2096ZLV4,,1\r\n"
                      "GROUPDATA#,\"Engines of the county\",,10,,1\r\n";
    for (int g = 1; g < 22; ++g)
        text += "; reserved\r\n";
    text += "CHCOUNT,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
            "CHN,154.1000,\"Eng\tine 1\",0,100.0,0\r\nCHN,154.2000,Engine 2,Yes,,0\r\n"
            "CHN,154.3000,\"Caf\xe9\",0,,0\r\n";
    return text;
}

inline QString legacy_names_fitted()
{
    return QStringLiteral(
        "System 1, system name: \"Fi\x01re\" is written as \"Fire\".\n"
        "System 1, group 0, group name: \"Engines of the county\" is written as \"Engines of the "
        "c\".\n"
        "System 1, group 0, row 1, Alpha Tag: \"Eng\tine 1\" is written as \"Engine 1\".\n"
        "System 1, group 0, row 2, LockOut: \"Yes\" is written as \"\" (it takes Off, On or 0 to "
        "1).\n"
        "System 1, group 0, row 3, Alpha Tag: \"Caf\u00e9\" is written as \"Caf\".");
}

} // namespace test
