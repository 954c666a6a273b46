// The Scanner menu's windows: the transfer window in its two modes and the communication set-up.
#include "app/main_window.h"
#include "browser/browser.h"
#include "model/node_keys.h"
#include "scanner/transfer/communication_setup_dialog.h"
#include "scanner/transfer/transfer_jobs.h"
#include "scanner/transfer/transfer_window.h"

namespace app {

void MainWindow::show_transfer(bool send)
{
    if (send)
        commit_editors(); // what the editors show goes to the scanner too
    scanner::TransferSetup setup;
    setup.port = port_settings();
    setup.guard = &port_guard();
    setup.workspace = &workspace();
    for (const model::DataNode *node : browser().nodes().top_level())
        setup.browser_system_keys << node->key();
    scanner::TransferJobs jobs(workspace());
    // The scanner's systems replaced the loaded ones: they belong to no profile until one is
    // saved, so Save Profile never writes them over the profile that was open. The editors show
    // the first system the scanner gave, as if it had been opened from a file.
    jobs.reader().after_copy = [this] {
        leave_profile();
        if (workspace().tv_data.contains(model::system_key(1)))
            browser().node_click(model::system_key(1));
    };
    if (transfer_jobs_ready)
        transfer_jobs_ready(jobs);
    scanner::TransferWindow window(
        send ? scanner::TransferMode::Send : scanner::TransferMode::Read, setup, this);
    window.set_work(&jobs);
    window.exec();
}

void MainWindow::show_com_setup()
{
    scanner::CommunicationSetupDialog window(port_settings(), scanner::machine_ports(), this);
    window.exec();
}

} // namespace app
