// The map page "map.html": a page of the map service's script that shows a terrain map centred
// on one position with a marker, written into the application-data folder.
#pragma once

#include <QString>
#include <QStringList>

namespace gps {

// The settings (section "gps") that name the map service, with the values used when none is
// stored.
QString map_url(); // "map_url": the web map that "Show Map" opens
QString map_script_url(); // "map_script_url": the script address of the page

// The web map's address for a position: map_url, "/" and "?ie=UTF8&om=1&ll=" with the position.
QString map_link(const QString &latitude, const QString &longitude);

// The page's 40 lines for the position and the script address.
QStringList map_page_lines(
    const QString &latitude, const QString &longitude, const QString &script_url);

struct MapPageWrite
{
    bool ok = false;
    QString path;
    QString error; // names the file
};
// Replaces "map.html" in the folder (the application-data folder when none is given) in one
// step. Only decimal degrees are written: any other text writes nothing.
MapPageWrite write_map_page(
    const QString &latitude, const QString &longitude, const QString &folder = {});
// "map.html" in the folder (the application-data folder when none is given).
QString map_page_path(const QString &folder = {});

} // namespace gps
