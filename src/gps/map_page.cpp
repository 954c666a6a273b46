/*
 * Shows a position on a map in two ways: as a link to the web map, and as a local HTML page that
 * draws the map by script. Both take their service address from the settings. For the page,
 * write_map_page checks the position, makes the folder, gathers the lines of map_page_lines and
 * writes them in one call, handing back the path with the outcome.
 */
#include "gps/map_page.h"

#include "core/folders.h"
#include "core/positions.h"
#include "core/settings.h"
#include "core/text_files.h"

namespace gps {

namespace {

const QString gps_section = QStringLiteral("gps");

QString without_trailing_slash(QString url)
{
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

} // namespace

QString map_url()
{
    return core::get_setting(
        QStringLiteral("map_url"), QStringLiteral("https://maps.google.comx"), gps_section);
}

QString map_script_url()
{
    return core::get_setting(QStringLiteral("map_script_url"),
        QStringLiteral("https://maps.googleapis.com/maps/api/js?v=3.expx"), gps_section);
}

QString map_link(const QString &latitude, const QString &longitude)
{
    // Latitude comes first: "45.5" and "-122.25" give "ll=45.5,-122.25".
    return without_trailing_slash(map_url()) + QStringLiteral("/?ie=UTF8&om=1&ll=") + latitude
        + QLatin1Char(',') + longitude + QStringLiteral("&spn=0.024282,0.040255");
}

QStringList map_page_lines(
    const QString &latitude, const QString &longitude, const QString &script_url)
{
    // This pair lands unquoted in the script as the two arguments of LatLng, so it has to be plain
    // number text; write_map_page checks that before it calls here.
    const QString position = latitude + QLatin1Char(',') + longitude;
    // Order matters in the page. The map service's script loads before the inline one that uses
    // it, and initialize waits for the window's load event because the map-canvas element stands
    // further down, in the body. The full height on html, body and the element gives the map its
    // room.
    return {
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta name=\"viewport\" content =\"initial-scale=1.0, user-scalable=no\">"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<title>Circles</title>"),
        QStringLiteral("<style>"),
        QStringLiteral("html, body, #map-canvas {"),
        QStringLiteral("height: 100%;"),
        QStringLiteral("margin: 0px;"),
        QStringLiteral("padding: 0px"),
        QStringLiteral("}"),
        QStringLiteral("</style>"),
        QString(),
        QStringLiteral("<script src=\"") + script_url + QStringLiteral("\"></script>"),
        QStringLiteral("<script>"),
        QStringLiteral("var citymap = {};"),
        QStringLiteral("citymap['result'] = {"),
        QStringLiteral("center: new google.maps.LatLng(") + position + QStringLiteral("),"),
        QStringLiteral("population: 1"),
        QStringLiteral("};"),
        QString(),
        QStringLiteral("var cityCircle;"),
        QString(),
        QStringLiteral("function initialize() {"),
        QStringLiteral("var myLatlng = new google.maps.LatLng(") + position + QStringLiteral(");"),
        QStringLiteral("// Create the map."),
        QStringLiteral("var mapOptions = "
                       "{zoom:12,center:myLatlng,mapTypeId: google.maps.MapTypeId.TERRAIN};"),
        QStringLiteral(
            "var map = new google.maps.Map(document.getElementById('map-canvas'),mapOptions);"),
        QStringLiteral("// Marker"),
        QStringLiteral("var marker = new "
                       "google.maps.Marker({position:myLatlng,map:map,title:'Hello World!'});"),
        QStringLiteral("}"),
        QStringLiteral("google.maps.event.addDomListener(window, 'load', initialize);"),
        QString(),
        QStringLiteral("</script>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<div id=\"map-canvas\"></div>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
}

QString map_page_path(const QString &folder)
{
    return (folder.isEmpty() ? core::app_data_folder() : folder) + QStringLiteral("/map.html");
}

MapPageWrite write_map_page(
    const QString &latitude, const QString &longitude, const QString &folder)
{
    MapPageWrite result;
    // Set before the check, so a refused position still reports which file was meant.
    result.path = map_page_path(folder);
    // Refused before the folder is made or the file written, so an earlier page stays as it was.
    if (!core::is_decimal_degrees(latitude) || !core::is_decimal_degrees(longitude)) {
        result.error = QStringLiteral("No position to show on the map.");
        return result;
    }
    // The same fallback as in map_page_path: the two must agree, or the folder made is not the one
    // written to.
    core::make_folder_path(folder.isEmpty() ? core::app_data_folder() : folder);
    core::LineWriter writer;
    for (const QString &line : map_page_lines(latitude, longitude, map_script_url()))
        writer.add(line);
    const core::TextFileWrite written = core::write_text_file(result.path, writer.bytes());
    result.ok = written.ok;
    // Both texts go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    if (!written.ok)
        result.error = QStringLiteral("Can't write the map page %1: %2")
                           .arg(core::shown_path(result.path), written.error);
    return result;
}

} // namespace gps
