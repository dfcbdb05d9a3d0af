#include "log/log_record.h"

QString LogRecord::toLine() const
{
    return begin + u'|' + duration + u'|' + units + u'|' + cost + u'|' + connection + u'|' + user;
}
