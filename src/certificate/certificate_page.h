#pragma once
// One certificate on the printer object: the nineteen items at their base positions less
// the layout's shifts (millimetres from the page corner, 56.7 twips each), in the layout's
// fonts, with the certificate's texts and one certificate's data.

#include "certificate/current_layout.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace printer {
class Printer;
} // namespace printer

namespace crs {

// One kept result: rank (full-width digits), name, affiliation (or relay legs), event,
// class and record line.
struct Certificate {
    QString juni, shimei, shozoku, shumoku, klass, kiroku;
};

// The layout's certificate texts by their program-wide index: 1 meet name second part,
// 6 title, 7 date, 8 body, 9 presenter's title, 10 presenter's name, 11 meet edition,
// 12 meet name first part.
using CertificateTexts = std::array<QString, 21>;

// Millimetres to twips, to the nearest whole number (a half to the even one); beyond the
// 16-bit range the overflow error (6).
short mmToTwips(double mm);

// The body text in lines of at most 32 bytes, no character split; an empty body is one line.
QStringList bodyLines(const QString& body);

// Draws the certificate on the printer's current page.
void drawCertificate(printer::Printer& prn, const Certificate& cert, const CertificateTexts& texts,
                     const CurrentLayout& layout);

// One certificate as one whole document on the layout's paper. A drawing error abandons
// the document and passes on.
void FNC_ShojoPrint(printer::Printer& prn, const Certificate& cert, const CertificateTexts& texts,
                    const CurrentLayout& layout, short paperSize);

// Every certificate, one page each in the order given, as one document.
void printCertificates(printer::Printer& prn, const std::vector<Certificate>& certs, const CertificateTexts& texts,
                       const CurrentLayout& layout, short paperSize);

} // namespace crs
