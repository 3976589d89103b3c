# Validates a GEDCOM 5.5.1 file with the Gedcom module; prints each finding (the module
# reports them as warnings) and exits 1 when there is any. The module's 5.5.1 grammar is the
# draft, which lacks the "[Y|<NULL>]" value of the events in the published standard
# ("1 DEAT Y": died, date unknown), so that one finding is not counted.
use strict;
use warnings;
use Gedcom;

my $file = shift or die "usage: validate_gedcom.pl FILE\n";
my $findings = 0;
local $SIG{__WARN__} = sub {
  my ($msg) = @_;
  return if $msg =~ /: (BIRT|DEAT|MARR|DIV) Can't contain a value \(Y\)$/;
  print $msg;
  $findings++;
};
my $ged = Gedcom->new(gedcom_file => $file, grammar_version => "5.5.1", encoding => "utf-8");
my $ok = $ged->validate;
exit($findings == 0 ? 0 : 1);
