// Stands in for the desktop: records the addresses the wizard asks it to open.
#pragma once

#include <QObject>
#include <QUrl>

#include <vector>

class url_catcher : public QObject {
    Q_OBJECT
public:
    explicit url_catcher(std::vector<QUrl>& opened_arg) : opened(opened_arg) {}

public slots:
    void open(const QUrl& url) { opened.push_back(url); }

private:
    std::vector<QUrl>& opened;
};
