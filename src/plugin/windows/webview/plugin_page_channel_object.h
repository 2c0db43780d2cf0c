// The object a plug-in page reaches on its channel as "host" and as "rpc": it hands every message
// to the view's logic as JSON text.
#pragma once

#include <QJsonValue>
#include <QObject>
#include <functional>
#include <string>

class PluginPageChannelObject : public QObject {
  Q_OBJECT

 public:
  PluginPageChannelObject(std::function<void(const std::string&)> receive, QObject* parent);
  // From the page: a message object, or its JSON text.
  Q_INVOKABLE void postMessage(const QJsonValue& message);

 private:
  std::function<void(const std::string&)> m_receive;
};
