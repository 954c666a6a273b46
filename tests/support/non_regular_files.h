// Things at a path that are no regular file, for the tests that a reader or a writer leaves them
// alone: a folder, a named pipe (opening it would wait for the other end), a device that gives
// endless bytes and takes any, and a link to the pipe. Each is made in the folder given; the
// device only where the system lets the test make one.
#pragma once

#include <QString>
#include <vector>

namespace test {

struct NonRegularFile
{
    QString kind; // "folder", "pipe", "device", "link to a pipe"
    QString path;
};

// The non-regular files made in `folder`, named `stem`, "-" and their kind (one word of it), then
// `suffix` (".cgf": a file dialog adds no suffix of its own to them).
std::vector<NonRegularFile> make_non_regular_files(
    const QString &folder, const QString &stem, const QString &suffix = {});

// Links that lead to no file though their names stand: a link to itself ("link loop") and a
// link to a name where nothing stands ("dangling link"), made in `folder` as above.
std::vector<NonRegularFile> make_broken_links(
    const QString &folder, const QString &stem, const QString &suffix = {});

// True while what stands at the path is still of its kind (a save has not put a regular file in
// its place).
bool still_not_regular(const NonRegularFile &file);

} // namespace test
