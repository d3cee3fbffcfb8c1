#!/usr/bin/perl
# Walks a Clipper NTX file with XBase::Index (libdbd-xbase-perl) and prints its entries in
# tree order, one a line: the record number, a tab, the key bytes.
use strict;
use warnings;
use XBase::Index;

binmode STDOUT;
my $index = XBase::Index->new($ARGV[0], type => 'C') or die XBase::Index->errstr;
$index->prepare_select or die $index->errstr;
while (my ($key, $recno) = $index->fetch) {
    print "$recno\t$key\n";
}
die $index->errstr if $index->errstr;
