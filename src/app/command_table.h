// The one table of the main window's commands: per control array and caption the action an item
// runs. Items whose window is not there yet have a row without an action and stay disabled.
#pragma once

#include <QString>
#include <vector>

namespace app {

class MainWindow;

struct CommandRow
{
    const char *array; // the control array ("mnu_edit"), or the item's own name ("mnu_rrc")
    int index; // the item's index in its array; -1 for an item that is no array
    const char *caption;
    void (*run)(MainWindow &window); // nullptr: the window it opens is built elsewhere
};

// Every row, menu by menu.
const std::vector<CommandRow> &command_rows();
// The item's object name: "mnu_edit(2)", or the array name alone for index -1.
QString command_name(const CommandRow &row);

} // namespace app
