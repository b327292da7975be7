#include "CertificatePdf.h"

#include "CertificateDrawing.h"
#include "platform/Product.h"
#include "platform/SafeWrite.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>

void configureCertificatePrinter(QPrinter &printer, const CertificateInputs &inputs)
{
    printer.setFullPage(false);
    printer.setPageLayout(certificatePageLayout(inputs.locale));
    printer.setDocName(certificateTitle(inputs));
    printer.setCreator(Product::name());
}

QByteArray certificatePdf(const CertificateInputs &inputs)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageLayout(certificatePageLayout(inputs.locale));
        writer.setTitle(certificateTitle(inputs));
        writer.setCreator(Product::name());
        if (!paintCertificate(writer, inputs))
            return QByteArray();
    }
    return bytes;
}

CertificateResult writeCertificatePdf(const CertificateInputs &inputs, const QString &path)
{
    CertificateResult result;
    if (SafeWrite::isReadOnlyFile(path)) {
        result.error = QStringLiteral("%1 is read-only").arg(path);
        return result;
    }
    const QByteArray bytes = certificatePdf(inputs);
    if (bytes.isEmpty()) {
        result.error = QStringLiteral("The certificate could not be drawn");
        return result;
    }
    result.ok = SafeWrite::writeFile(path, bytes, &result.error);
    return result;
}

bool isSameFile(const QString &target, const QString &pedigreePath)
{
    if (target.isEmpty() || pedigreePath.isEmpty())
        return false;
    auto resolved = [](const QString &path) {
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    };
    return resolved(target) == resolved(pedigreePath);
}
