#include "background_print.h"

#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

class PrintReceiver;

// How a worker thread reaches the receiver on the window thread: a queued
// call while the receiver lives, nothing once it has gone.
struct Channel {
    std::mutex mutex;
    PrintReceiver* receiver = nullptr;

    void post(std::function<void(PrintReceiver&)> step);
};

// Lives on the window thread for one print, holding what only that thread
// may touch (the layout and the callback).
class PrintReceiver : public QObject {
public:
    PrintReceiver(QObject* context, RenderPdf render, PrintFinished finished)
        : QObject(context), m_render(std::move(render)), m_finished(std::move(finished)) {
        m_channel->receiver = this;
    }
    ~PrintReceiver() override {
        const std::lock_guard lock(m_channel->mutex);
        m_channel->receiver = nullptr;
    }

    std::shared_ptr<Channel> channel() const { return m_channel; }

    void printerFound(const DefaultPrinter& printer) {
        if (printer.failure != PrintFailure::None) return finish(printer.failure, {});
        const QByteArray pdf = m_render(printer.paper);
        try {
            std::thread([channel = m_channel, name = printer.name, document = pdf.toStdString()] {
                const Submission submitted = submitPdf(name, "", document);
                channel->post([submitted](PrintReceiver& receiver) {
                    receiver.finish(submitted.failure, QString::fromStdString(submitted.serverMessage));
                });
            }).detach();
        } catch (const std::system_error& error) {  // no thread to hand the job over
            finish(PrintFailure::JobRefused, QString::fromLocal8Bit(error.what()));
        }
    }

    void finish(PrintFailure failure, const QString& serverMessage) {
        deleteLater();
        m_finished(failure, serverMessage);
    }

private:
    std::shared_ptr<Channel> m_channel = std::make_shared<Channel>();
    RenderPdf m_render;
    PrintFinished m_finished;
};

void Channel::post(std::function<void(PrintReceiver&)> step) {
    const std::lock_guard lock(mutex);
    if (receiver == nullptr) return;
    QMetaObject::invokeMethod(
        receiver, [target = receiver, step = std::move(step)] { step(*target); }, Qt::QueuedConnection);
}

}  // namespace

void printInBackground(QObject* context, RenderPdf render, PrintFinished finished) {
    auto* receiver = new PrintReceiver(context, std::move(render), std::move(finished));
    try {
        std::thread([channel = receiver->channel()] {
            const DefaultPrinter printer = lookUpDefaultPrinter();
            channel->post([printer](PrintReceiver& target) { target.printerFound(printer); });
        }).detach();
    } catch (...) {
        delete receiver;
        throw;
    }
}
