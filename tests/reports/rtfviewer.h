#pragma once
#include <QDir>
#include <QFile>
#include <QStandardPaths>

// A desktop entry that opens RTF documents, in the test's own data folder, so that the
// reports find a viewer whatever the machine has installed (the opening itself is faked).
inline QString installRtfViewer()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications";
    QDir().mkpath(folder);
    const QString file = folder + "/qm-test-rtf.desktop";
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write("[Desktop Entry]\nType=Application\nName=RTF\nExec=true %f\nMimeType=text/plain;application/rtf;\n");
    return file;
}

// The machine's desktop entries out of play and the test's RTF viewer in their place.
inline void onlyOwnRtfViewer()
{
    qputenv("XDG_DATA_DIRS", "/nonexistent-qm-data");
    installRtfViewer();
}
