// The plug-in views' URL scheme.
#include "plugin/windows/webview/plugin_url_scheme.h"

#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <utility>


// Serves a view's pages from disk under a URL scheme of their own. The scheme is registered once,
// before a profile exists; a handler bound to one component folder then answers the requests. It
// refuses other methods and hosts, leaves the choice of file to the resolver, and replies with
// that file's bytes.
const QByteArray kPluginUrlScheme = QByteArrayLiteral("nvplugin");
const char kPluginUrlHost[] = "component";

void RegisterPluginUrlScheme() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  QWebEngineUrlScheme scheme(kPluginUrlScheme);
  // Host syntax means a host without a port, so pages under the one host share one origin.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // Secure like https, and open to the page's own requests for its files.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

PluginUrlSchemeHandler::PluginUrlSchemeHandler(std::string componentFolder, Resolver resolve, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), m_strFolder(std::move(componentFolder)), m_resolve(std::move(resolve)) {}

void PluginUrlSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (job->requestMethod() != "GET" || url.host() != QLatin1String(kPluginUrlHost)) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  // Decoded first, so that "a%20b.html" reaches the resolver as "a b.html". An empty resolver ends
  // like an unknown file.
  const auto file = m_resolve ? m_resolve(m_strFolder, url.path(QUrl::FullyDecoded).toStdString()) : std::nullopt;
  if (!file) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  QFile source(QString::fromStdString(*file));
  if (!source.open(QIODevice::ReadOnly)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The reply is read after this function returns, so the buffer is a child of the job and lives
  // as long as it does.
  auto* body = new QBuffer(job);
  body->setData(source.readAll());
  const QString mime = QMimeDatabase().mimeTypeForFile(source.fileName(), QMimeDatabase::MatchExtension).name();
  job->reply(mime.toUtf8(), body);
}
