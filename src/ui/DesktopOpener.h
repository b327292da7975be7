#pragma once
#include <QList>
#include <QUrl>

// Hands a document or web address to the desktop's default viewer.
// Tests replace the opener so that nothing is started.
namespace DesktopOpener {
bool open(const QUrl &url);

// Test seams: while recording, open() records the address and returns `result`.
void record(bool result = true);
void stopRecording();
const QList<QUrl> &opened();
}
