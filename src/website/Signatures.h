#pragma once

// The signatures of the identity providers' signed API calls (Odnoklassniki, Mail.Ru): pure
// functions of the call's parameters and the application's secret, so that their recipes are
// tested on fixed inputs. The parameters are signed as they are, before any percent-encoding of
// the address; the secret takes part in the signed text and never leaves it.

#include <QList>
#include <QPair>
#include <QString>

namespace website {

// The parameters of a signed call, by name and value, as they are (not encoded).
using SignedParams = QList<QPair<QString, QString>>;

// The MD5 digest of the UTF-8 bytes of text, as 32 lower-case hexadecimal digits.
QString md5Hex(const QString& text);

// The parameters in the order the providers sign them: by their "name=value" texts, compared by
// character code (no locale, capitals before small letters).
SignedParams sortedForSigning(SignedParams params);

// Odnoklassniki: the sorted "name=value" texts joined with nothing between them, then the MD5 of
// the access token followed by the application's secret. The access token is not one of params:
// it reaches the signed text only through that digest.
QString okSignedText(const SignedParams& params, const QString& accessToken, const QString& secret);
// The MD5 of okSignedText.
QString okSignature(const SignedParams& params, const QString& accessToken, const QString& secret);

// Mail.Ru: the user id, then the sorted "name=value" texts joined with nothing between them, then
// the application's private key.
QString mailRuSignedText(const QString& userId, const SignedParams& params, const QString& privateKey);
// The MD5 of mailRuSignedText.
QString mailRuSignature(const QString& userId, const SignedParams& params, const QString& privateKey);

} // namespace website
