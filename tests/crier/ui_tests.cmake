# reminder window tests
