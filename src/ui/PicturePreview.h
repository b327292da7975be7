#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;

// The preview pane of the picture dialog: the selected picture scaled to fit
// its area with its proportions kept, and the picture's size in pixels under
// it; blank for anything that is not a picture. Only what the pane shows is
// decoded (a JPEG is decoded at a fraction of its size), and a picture too
// large to decode quickly, or a progressive JPEG whose decoding would hold
// more than 64 MB, shows its size alone.
class PicturePreview : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSide = 200;  // the picture area is kSide × kSide

    // What the pane shows for a file.
    struct Preview {
        QSize size;     // the picture's own size; invalid when it is no picture
        QImage picture; // scaled to fit the area; null when not decoded
    };
    static Preview load(const QString &path, const QSize &area);
    static QString sizeCaption(const QSize &size);  // "640 × 480 pixels"

    explicit PicturePreview(QWidget *parent = nullptr);
    QString shownPath() const { return m_path; }
    QString sizeText() const;
    QImage picture() const { return m_shown; }

public slots:
    void showFile(const QString &path);

private:
    QLabel *m_picture;
    QLabel *m_size;
    QString m_path;
    QImage m_shown;
};
