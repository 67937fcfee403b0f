# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""The failures of a rating run, each with the exit status of callcost-cli."""


class RatingError(Exception):
    """A run that could not answer every line: nothing was left as output."""

    status = 1

    def __init__(self, message):
        super().__init__(message)
        self.message = message

    def __str__(self):
        return self.message


class UsageError(RatingError):
    """A run asked for what cannot be done, such as a refused separator."""

    status = 2
