/*
 * Renders the certificate into an in-memory PDF and writes it to disk. An empty byte array stands
 * for a failed drawing, which writeCertificatePdf reports instead of writing.
 */
#include "CertificatePdf.h"

#include "CertificateDrawing.h"
#include "platform/Product.h"
#include "platform/SafeWrite.h"

#include <QBuffer>
#include <QPdfWriter>

QByteArray certificatePdf(const CertificateInputs &inputs)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // Scoped so the writer is destroyed, finishing the PDF into bytes, before bytes is
        // returned; a failed paint returns an empty array instead.
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageLayout(certificatePageLayout(inputs.locale));
        writer.setTitle(certificateTitle(inputs));
        writer.setCreator(Product::title());
        if (!paintCertificate(writer, inputs))
            return QByteArray();
    }
    return bytes;
}

FileResult writeCertificatePdf(const CertificateInputs &inputs, const QString &path)
{
    const QByteArray bytes = certificatePdf(inputs);
    if (bytes.isEmpty())
        return FileResult::writeFailed(QStringLiteral("The certificate could not be drawn"));
    return SafeWrite::writeFile(path, bytes);
}
