#include "ProcessStarter.h"

#include <QProcess>

namespace quiral {

namespace {

void prepare(QProcess& process, const ProgramCall& call) {
    process.setProgram(call.program);
    process.setArguments(call.arguments);
    process.setWorkingDirectory(call.workingFolder);
}

} // namespace

// Programs still running are ended without telling anyone: their callers are gone too.
QtProcessStarter::~QtProcessStarter() {
    for (QProcess* process : running_.findChildren<QProcess*>())
        process->disconnect();
}

bool QtProcessStarter::startDetached(const ProgramCall& call) {
    QProcess process;
    prepare(process, call);
    return process.startDetached();
}

void QtProcessStarter::run(const ProgramCall& call, Finished finished) {
    auto* process = new QProcess(&running_);
    prepare(*process, call);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, finished](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         finished(status == QProcess::NormalExit ? exitCode : failed);
                     });
    // Queued, so a program that cannot start is not reported before run returns.
    QObject::connect(
        process, &QProcess::errorOccurred, process,
        [process, finished](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            process->deleteLater();
            finished(failed);
        },
        Qt::QueuedConnection);
    process->start();
}

} // namespace quiral
