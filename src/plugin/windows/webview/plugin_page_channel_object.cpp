// The page's channel object.
#include "plugin/windows/webview/plugin_page_channel_object.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <utility>

// Brings a page's message to JSON text for the receiver: a string passes unparsed, an object is
// written compactly, and other values, such as numbers, arrays or null, are dropped.
PluginPageChannelObject::PluginPageChannelObject(std::function<void(const std::string&)> receive, QObject* parent)
    : QObject(parent), m_receive(std::move(receive)) {}

void PluginPageChannelObject::postMessage(const QJsonValue& message) {
  if (message.isString()) {
    m_receive(message.toString().toStdString());
  } else if (message.isObject()) {
    m_receive(QJsonDocument(message.toObject()).toJson(QJsonDocument::Compact).toStdString());
  }
}
