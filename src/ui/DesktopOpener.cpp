/*
 * Opens addresses through QDesktopServices unless a test has called record(); then open() only
 * appends the address to one process-wide list and returns the recorded result, and record() and
 * stopRecording() both empty that list.
 */
#include "DesktopOpener.h"

#include <QDesktopServices>

namespace DesktopOpener {

namespace {
struct Recorder {
    bool active = false;
    bool result = true;
    QList<QUrl> urls;
};
Recorder &recorder()
{
    static Recorder r;
    return r;
}
}

bool open(const QUrl &url)
{
    if (recorder().active) {
        recorder().urls.append(url);
        return recorder().result;
    }
    return QDesktopServices::openUrl(url);
}

void record(bool result)
{
    recorder().active = true;
    recorder().result = result;
    recorder().urls.clear();
}

void stopRecording()
{
    recorder().active = false;
    recorder().urls.clear();
}

const QList<QUrl> &opened()
{
    return recorder().urls;
}

}
