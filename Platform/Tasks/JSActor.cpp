#include "Platform/Tasks/JSActor.h"

#include <QCoreApplication>

namespace Platform {

std::shared_ptr<JSActor> JSActor::makeStandIn() { return std::shared_ptr<JSActor>(new JSActor); }

JSActor::JSActor() : context_(new QObject) {
    thread_.setObjectName(QStringLiteral("JSActor"));
    context_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
    thread_.start();
    // Stop while the application object still exists: objects on the actor may need it to
    // shut down.
    qAddPostRoutine(&JSActor::stopShared);
}

JSActor::~JSActor() { stop(); }

void JSActor::stopShared() { shared()->stop(); }

void JSActor::stop() {
    running_ = false;
    thread_.quit();
    if (!isCurrent())
        thread_.wait();
}

QObject *JSActor::context() const { return context_; }

bool JSActor::isRunning() const { return running_; }

bool JSActor::isCurrent() const { return QThread::currentThread() == &thread_; }

}  // namespace Platform
