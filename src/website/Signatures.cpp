#include "website/Signatures.h"

#include <QCryptographicHash>
#include <algorithm>

namespace website {

namespace {

QString pairText(const QPair<QString, QString>& param) {
    return param.first + u'=' + param.second;
}

QString joined(const SignedParams& params) {
    QString text;
    for (const auto& param : sortedForSigning(params))
        text += pairText(param);
    return text;
}

} // namespace

QString md5Hex(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

SignedParams sortedForSigning(SignedParams params) {
    // QString compares by UTF-16 code unit: by character code for every text the calls carry.
    std::stable_sort(params.begin(), params.end(),
                     [](const auto& a, const auto& b) { return pairText(a) < pairText(b); });
    return params;
}

QString okSignedText(const SignedParams& params, const QString& accessToken, const QString& secret) {
    return joined(params) + md5Hex(accessToken + secret);
}

QString okSignature(const SignedParams& params, const QString& accessToken, const QString& secret) {
    return md5Hex(okSignedText(params, accessToken, secret));
}

QString mailRuSignedText(const QString& userId, const SignedParams& params, const QString& privateKey) {
    return userId + joined(params) + privateKey;
}

QString mailRuSignature(const QString& userId, const SignedParams& params, const QString& privateKey) {
    return md5Hex(mailRuSignedText(userId, params, privateKey));
}

} // namespace website
