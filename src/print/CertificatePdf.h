#pragma once
#include "CertificateLayout.h"
#include "platform/FileResult.h"

#include <QString>

// The certificate as PDF bytes: one page, fonts embedded, text selectable,
// titled with the header text, made by "Brindlewick".
QByteArray certificatePdf(const CertificateInputs &inputs);

// Writes the PDF to path in one step: on any failure (a read-only file
// included, whoever runs the program) the old file stays as it was.
FileResult writeCertificatePdf(const CertificateInputs &inputs, const QString &path);
